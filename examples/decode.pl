#!/usr/bin/env perl
# Decodes RANAP messages given as hex lines (files or standard input) with
# the ranap module, one ranapc::ranap call per line. A line may start with
# "ul" (mobile to network) or "dl" (network to mobile), which overrides
# --direction for that message.
use strict;
use warnings;
use Getopt::Long;
use ranap;

my ($direction, $mode, $debug, $help) = (0, 0, 0, 0);
GetOptions('direction=i' => \$direction, 'mode=i' => \$mode, 'debug' => \$debug, 'help' => \$help)
    or die "usage: decode.pl [--direction=N] [--mode=N] [--debug] [FILE...]\n";
if ($help) {
    print "usage: decode.pl [--direction=N] [--mode=N] [--debug] [FILE...]\n",
          "Decodes one RANAP message per line of hex text; '#' lines and empty lines are skipped.\n",
          "A line may start with 'ul' (mobile to network) or 'dl' (network to mobile).\n",
          "  --direction=N  1 = mobile to network (default 0, network to mobile)\n",
          "  --mode=N       NAS mode (0 whole message, 1 call-control element list)\n",
          "  --debug        front-end trace lines and hex dump\n";
    exit 0;
}

my $status = 0;
while (my $line = <>) {
    next if $line =~ /^\s*(#|$)/;
    my $dir = $direction;
    $dir = lc($1) eq 'ul' ? 1 : 0 if $line =~ s/^\s*(ul|dl)\b//i;
    (my $hex = $line) =~ s/\s+//g;
    if ($hex !~ /^(?:[0-9A-Fa-f]{2})+$/) {
        warn "decode.pl: $ARGV:$.: not a hex message\n";
        $status = 1;
        next;
    }
    my $pdu = pack('H*', $hex);
    eval { ranapc::ranap($pdu, length $pdu, $dir, $mode, $debug ? 1 : 0); 1 } or do {
        warn "decode.pl: $ARGV:$.: $@";
        $status = 1;
    };
} continue {
    close ARGV if eof;    # line numbers per file
}
exit $status;
