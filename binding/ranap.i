/* Perl 5 binding of the RANAP decoder: module "ranap", commands in package
 * "ranapc". The default SWIG conversions give the argument rules (string or
 * _p_char buffer, automatic-base integers, pointer objects); the lines below
 * only fix what the script sees on top of them. */
%module ranap

%{
#include <stdlib.h>
#include "nas.h"
#include "ranapVersion.h"
#include "ranapdecoder.h"
%}

/* Every argument error dies with "TYPE TEXT\n": the line end keeps the
 * interpreter from appending a file and line. SWIG_croak and
 * SWIG_exception_fail both go through SWIG_Error. */
%header %{
#undef SWIG_Error
#define SWIG_Error(code, msg) sv_setpvf(get_sv("@", GV_ADD), "%s %s\n", SWIG_ErrorType(code), msg)
%}

/* Output order: what the script printed before a command comes first, and
 * the C stream is drained before the script prints again. */
%exception {
    PerlIO_flush(PerlIO_stdout());
    $action
    fflush(stdout);
}

/* The front end must never read past the string: a length outside
 * 0 .. string length is an argument error and nothing is called. A _p_char
 * pointer object carries no length and is passed as it is. */
%exception ranap {
    {
        /* The buffer as the conversion saw it: a tied or magical scalar is
         * read into a copy first, then only a string has a length. */
        SV *buf = ST(0);
        if (SvMAGICAL(buf)) {
            SV *tmp = sv_newmortal();
            SvSetSV(tmp, buf);
            buf = tmp;
        }
        if (SvPOK(buf) && (arg2 < 0 || (STRLEN)arg2 > SvCUR(buf)))
            SWIG_exception_fail(SWIG_ValueError, "in method 'ranap', argument 2 of type 'int'");
    }
    PerlIO_flush(PerlIO_stdout());
    $action
    fflush(stdout);
}

void versionRANAP();
void print_nas(NAS_PDU *);
void free(void *);
void ranap(char *, int, int, int, int);

%perlcode %{
1;
__END__

=head1 NAME

ranap - decode UMTS Iu RANAP messages (TS 25.413) and the NAS messages inside

=head1 SYNOPSIS

    use ranap;
    my $octets = pack('H*', $hex);
    ranapc::ranap($octets, length($octets), 1, 0, 0);
    ranapc::versionRANAP();

=head1 DESCRIPTION

The module decodes one RANAP message (ASN.1 aligned PER) per call, prints
the whole decoded value in ASN.1 value notation on standard output and, for
DirectTransfer and InitialUE-Message, a field-by-field breakdown of the NAS
message it carries (TS 24.008 CC/MM/GMM/SM, SMS, supplementary services,
TS 44.018 RR). All results are printed; the commands return nothing.

=head1 COMMANDS

=over 4

=item ranapc::ranap(BUFFER, LENGTH, DIRECTION, MODE, DEBUG)

Decodes the first LENGTH octets of BUFFER (a string of octets, or a C<_p_char>
pointer object, or undef for a null buffer). DIRECTION 1 means mobile to
network, anything else network to mobile. MODE 0 decodes a whole NAS message,
1 a bare list of call-control elements. A non-zero DEBUG prints the front
end's trace lines and a hex dump of the input. A message that fails to decode
is decoded a second time with the decoder's trace, which shows where and why
decoding stopped. LENGTH must lie between 0 and the length of the string.

=item ranapc::print_nas(NAS_PDU)

Lists the octets of a C<_p_NAS_PDU> pointer object in hex after a header line.
undef prints the header line only.

=item ranapc::versionRANAP()

Prints the build banner: date, time, compiler and the RANAP ASN.1 source.

=item ranapc::free(POINTER)

Releases a block addressed by a pointer object with the C library's free;
undef releases nothing.

=back

=head1 ERRORS

Argument errors die with a message of the form "TYPE TEXT\n" and call
nothing:

    RuntimeError Usage: ranap(char *,int,int,int,int);     wrong argument count
    TypeError in method 'ranap', argument 1 of type 'char *'
    TypeError in method 'ranap', argument N of type 'int'  (N = 2 .. 5)
    OverflowError in method 'ranap', argument N of type 'int'
    ValueError in method 'ranap', argument 2 of type 'int' length outside the string
    RuntimeError Usage: print_nas(NAS_PDU *);
    TypeError in method 'print_nas', argument 1 of type 'NAS_PDU *'
    RuntimeError Usage: versionRANAP();
    RuntimeError Usage: free(void *);
    TypeError in method 'free', argument 1 of type 'void *'

Integers are read with automatic base: "0x10" is 16, "010" is 8, "" is 0,
5.0 is 5; "5.5" and "12abc" are TypeErrors, decimal text beyond 32 bits an
OverflowError.

=head1 EXAMPLE

    use ranap;
    while (my $line = <STDIN>) {
        $line =~ s/\s+//g;
        next unless length $line;
        my $pdu = pack('H*', $line);
        eval { ranapc::ranap($pdu, length($pdu), 1, 0, 0); 1 } or warn $@;
    }

=cut
%}
