# RANAP decode entry through the module: trace lines on first and later
# calls, NAS hand-off by procedure, failed decodings and recovery.
use strict;
use warnings;
use FindBin;
use lib "$FindBin::Bin/lib";
use Test::More;
use Capture;
use ranap;

# Messages of the bundled sample story, by their comment.
my %msg;
{
    open(my $fh, '<', "$FindBin::Bin/../examples/iu-sample.hex") or die $!;
    my $name;
    while (<$fh>) {
        if (/^# (.*)/) { $name = $1; next }
        next unless /^(?:ul|dl)\s+([0-9a-f]+)/;
        $msg{$name} //= pack('H*', $1);
    }
}
sub decode { my ($m, $debug) = @_; capture { ranapc::ranap($m, length $m, 1, 0, $debug // 0) } }

my $dt = $msg{'DirectTransfer: Authentication Response'};
my $probe = decode($dt);

# The probe above was the first call; the trace of a later call has no
# initialisation line.
my $traced = decode($dt, 1);
like($traced, qr/\Aranapdecoder\.cpp:23 ENTER ranap decoding function\nranapdecoder\.cpp:37 Trying to decode ranap pdu\n/,
     'later debug call: lines 23 and 37, then the dump');
unlike($traced, qr/:29 /, 'no initialisation line after the first call');

like($probe, qr/Decoded NAS PDU\tUE -> NW\n/, 'DirectTransfer hands its NAS-PDU on');
like(decode($msg{'InitialUE-Message: Location Updating Request'}), qr/Decoded NAS PDU/,
     'InitialUE-Message hands its NAS-PDU on');
my $rel = decode($msg{'Iu-Release Command'});
isnt($rel, '', 'Iu-Release Command prints its value');
unlike($rel, qr/Decoded NAS/, 'other procedures hand nothing on');

my $empty = capture { ranapc::ranap($dt, 0, 1, 0, 0) };
like($empty, qr/^D\d{4}S: /m, 'length 0 is a decoding failure with the error line');
unlike($empty, qr/Decoded NAS/, 'nothing handed on after a failure');
is(capture { ranapc::ranap(undef, 0, 1, 0, 0) }, "D0006S: Unexpected NULL pointer as argument to encoder/decoder.\n",
   'null buffer prints only the error line');
is(decode($dt), $probe, 'a valid call after failed ones decodes normally');

my $zeros = "\x00" x 64;
my $withZeros = capture { ranapc::ranap($zeros, 3, 0, 0, 0) };
unlike($withZeros, qr/Unexpected NULL/, 'zero octets inside the string are passed, length limits the read');

done_testing();
