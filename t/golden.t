# The golden RANAP cases decoded through the Perl module must print exactly
# what the command-line tool prints (the expected .out files).
use strict;
use warnings;
use FindBin;
use lib "$FindBin::Bin/lib";
use File::Find;
use Test::More;
use Capture;
use ranap;

my $root = "$FindBin::Bin/../tests/golden/ranap";
my @cases;
find(sub { push @cases, $File::Find::name if /\.in\z/ }, $root) if -d $root;
plan skip_all => 'no golden RANAP cases' unless @cases;

for my $in (sort @cases) {
    (my $outFile = $in) =~ s/\.in\z/.out/;
    open(my $fh, '<', $in) or die "$in: $!";
    my @msgs;
    while (my $line = <$fh>) {
        next if $line =~ /^\s*(#|$)/;
        my ($dir, $mode, $debug, @hex) = split ' ', $line;
        push @msgs, [$dir, $mode, $debug, pack('H*', join '', @hex)];
    }
    my $got = capture {
        ranapc::ranap($_->[3], length $_->[3], $_->[0], $_->[1], $_->[2]) for @msgs;
    };
    open(my $ofh, '<', $outFile) or die "$outFile: $!";
    my $want = do { local $/; <$ofh> } // '';
    (my $name = $in) =~ s/^\Q$root\E\///;
    is($got, $want, $name);
}

done_testing();
