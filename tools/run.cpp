#include "run.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cli {
namespace {

// Writes what comes before a selected message's text: the summary's
// column line, the "### " header line and the transport text.
void lead(const Batch &b, const Entry &e, Reports &rep, Views &v, Output &out, const Options &o) {
    v.before(e);
    if (o.view != View::Print) return;
    if (o.separate || e.captured) rep.header(b, e);
    out.append(b.transport.data() + e.transportOff, e.transportLen);
}

// Decodes a batch straight into the output: each message's header, text
// and reports in turn. False at a write error.
bool decodeInline(Decoder &d, Batch &b, Reports &rep, Views &v, Output &out, const Options &o) {
    for (Entry &e : b.entries) {
        prepareEntry(b, e, o);
        if (e.kind == Entry::Note) {
            rep.note(b, e);
        } else {
            d.select(b, e);
            if (o.extract) {
                if (!e.noRanap && e.selected) rep.extract(b, e);
            } else {
                if (e.selected) lead(b, e, rep, v, out, o);
                d.print(b, e);
                v.after(b, e);
                if (!e.noRanap) rep.results(e);
            }
        }
        if (out.failed()) return false;
    }
    return true;
}

// Writes a batch decoded apart: the same order as decodeInline, the text
// of messages without anything between them (header lines included) in one
// piece, so a batch without reports is one write.
bool emitDecoded(const Batch &b, Reports &rep, Views &v, Output &out) {
    size_t from = 0, to = 0;  // text not written yet
    for (const Entry &e : b.entries) {
        if (e.breakFirst) {  // the batch's text opens with a header line
            out.append(b.text.data() + from, to - from);
            from = to;
            if (!out.atLineStart()) out.append("\n", 1);
        }
        if (e.kind == Entry::Message && Reports::quiet(e) && v.quiet(e)) {
            v.after(b, e);
            to = e.textOff + e.textLen;
            continue;
        }
        out.append(b.text.data() + from, to - from);
        if (e.kind == Entry::Note) {
            rep.note(b, e);
        } else {
            if (e.selected) v.before(e);
            out.append(b.text.data() + e.textOff, e.textLen);
            v.after(b, e);
            if (!e.noRanap) rep.results(e);
            to = e.textOff + e.textLen;
        }
        from = to;
        if (out.failed()) return false;
    }
    out.append(b.text.data() + from, to - from);
    return !out.failed();
}

int appendText(void *user, const char *text, size_t n) {
    (*static_cast<std::string **>(user))->append(text, n);
    return 0;
}

bool usable(const Decoder &d, Reports &rep, Output &out) {
    if (d.ok()) return true;
    report(out, "ranap-decode: out of memory");
    rep.raise(2);
    return false;
}

// Worker threads decoding batches into their own text, each with its own
// context (warmed, so the first-call lines stay with the first message,
// which the main thread decodes). The batches live in a ring of slots: the
// main thread fills slot seq, the workers decode it, the main thread writes
// it out in order and fills it again. A sleeping worker is woken only when
// the batches waiting outnumber the workers awake (each takes the next
// batch when it is done with its own): waking a thread costs the main
// thread, which reads all input, more than a batch waiting a little.
class Pool {
public:
    Pool(const Options &o, const std::vector<std::string> &names, int jobs, size_t slots)
        : o_(o), names_(names), slots_(slots), done_(new std::atomic<bool>[slots]) {
        for (size_t i = 0; i < slots; ++i) done_[i] = false;
        for (int i = 0; i < jobs; ++i) threads_.emplace_back(&Pool::work, this);
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread &t : threads_) t.join();
    }
    size_t size() const { return slots_.size(); }
    Batch &slot(uint64_t seq) { return slots_[seq % slots_.size()]; }
    void submit(uint64_t seq) {
        bool wake;
        {
            std::lock_guard<std::mutex> l(m_);
            done_[seq % slots_.size()] = false;
            submitted_ = seq + 1;
            wake = sleeping_ > 0 && submitted_ - taken_ > threads_.size() - sleeping_;
        }
        if (wake) work_.notify_one();
    }
    // The main thread looks at a batch without the lock; it sleeps (and
    // a worker wakes it) only when it must wait for one.
    bool isDone(uint64_t seq) const { return done_[seq % slots_.size()]; }
    void waitDone(uint64_t seq) {
        if (isDone(seq)) return;
        std::unique_lock<std::mutex> l(m_);
        waiting_ = true;
        finished_.wait(l, [&] { return isDone(seq); });
        waiting_ = false;
    }

private:
    void work() {
        std::string *text = nullptr;
        Decoder d(o_, names_, appendText, &text, !o_.nas);
        errno = 0;  // as in a fresh process: the NAS decoder's perror lines read it
        for (;;) {
            uint64_t seq;
            {
                std::unique_lock<std::mutex> l(m_);
                while (!stop_ && taken_ == submitted_) {
                    ++sleeping_;
                    work_.wait(l);
                    --sleeping_;
                }
                if (stop_) break;
                seq = taken_++;
            }
            Batch &b = slot(seq);
            text = &b.text;
            for (Entry &e : b.entries) {
                prepareEntry(b, e, o_);
                e.textOff = b.text.size();
                if (e.kind != Entry::Message) continue;
                if (d.ok()) d.select(b, e);
                else if (!e.noRanap) e.status = RANAP_STATUS_NO_MEMORY;
                if (e.selected && o_.view == View::Print) {  // what lead() writes, here
                    if (o_.separate || e.captured) appendHeader(b.text, b, e, names_);
                    b.text.append(b.transport.data() + e.transportOff, e.transportLen);
                }
                if (d.ok()) d.print(b, e);
                e.textLen = b.text.size() - e.textOff;
            }
            done_[seq % slots_.size()] = true;
            if (waiting_) {  // seen after the store above, as the main thread sees it
                std::lock_guard<std::mutex> l(m_);
                finished_.notify_one();
            }
        }
    }

    const Options &o_;
    const std::vector<std::string> &names_;
    std::vector<Batch> slots_;
    std::unique_ptr<std::atomic<bool>[]> done_;  // slot decoded
    std::atomic<bool> waiting_{false};           // the main thread waits in waitDone
    std::mutex m_;
    std::condition_variable work_, finished_;
    uint64_t submitted_ = 0, taken_ = 0;
    size_t sleeping_ = 0;  // workers waiting for a batch
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void runSerial(Input &in, Reports &rep, Views &v, Output &out, const Options &o) {
    Decoder d(o, in.names(), Output::write, &out, false);
    if (!usable(d, rep, out)) return;
    Batch b;
    for (;;) {
        b.clear();
        Input::Fill f = in.fill(b, false);
        if (f == Input::Fill::WouldBlock) {
            if (!out.flush()) break;
            f = in.fill(b, true);
        }
        if (f == Input::Fill::End || !decodeInline(d, b, rep, v, out, o)) break;
    }
}

void runParallel(Input &in, Reports &rep, Views &v, Output &out, const Options &o, int jobs) {
    Pool pool(o, in.names(), jobs, size_t(jobs) * 2 + 2);
    // Up to the first message printed: in this thread, on a fresh context.
    {
        Decoder first(o, in.names(), Output::write, &out, false);
        if (!usable(first, rep, out)) return;
        Batch b;
        bool decoded = false;
        while (!decoded) {
            b.clear();
            if (in.fill(b, true) == Input::Fill::End || !decodeInline(first, b, rep, v, out, o)) break;
            for (const Entry &e : b.entries) decoded |= e.kind == Entry::Message && !e.noRanap && e.selected;
        }
        if (!decoded) return;  // the end of the input, or a write error
    }
    uint64_t seq = 0, written = 0;
    auto writeNext = [&] {
        pool.waitDone(written);
        return emitDecoded(pool.slot(written++), rep, v, out);
    };
    bool ok = true;
    while (ok) {
        if (seq - written == pool.size()) {
            ok = writeNext();
            continue;
        }
        Batch &b = pool.slot(seq);
        b.clear();
        Input::Fill f = in.fill(b, false);
        if (f == Input::Fill::WouldBlock) {  // write out all before waiting for input
            while (ok && written < seq) ok = writeNext();
            if (!ok || !out.flush()) break;
            f = in.fill(b, true);
        }
        if (f == Input::Fill::End) break;
        pool.submit(seq++);
        while (ok && written < seq && pool.isDone(written)) ok = writeNext();
    }
    while (ok && written < seq) ok = writeNext();
}

}  // namespace cli
