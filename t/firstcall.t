# The first call of a process with debug set prints the initialisation line.
use strict;
use warnings;
use FindBin;
use lib "$FindBin::Bin/lib";
use Test::More;
use Capture;
use ranap;

my $m = pack('H*', '20010003000000');    # Iu-Release Complete
my $out = capture { ranapc::ranap($m, length $m, 0, 0, 1) };
like($out, qr/\Aranapdecoder\.cpp:23 ENTER ranap decoding function\nranapdecoder\.cpp:29 ranap ossGlobal initialized\nranapdecoder\.cpp:37 Trying to decode ranap pdu\n/,
     'first debug call: lines 23, 29, 37');
done_testing();
