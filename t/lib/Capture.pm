# Runs code with the process's standard output (file descriptor 1, shared by
# Perl and the C library) sent to a file, and returns what was written.
package Capture;
use strict;
use warnings;
use File::Temp qw(tempfile);
use Exporter 'import';
our @EXPORT = qw(capture);

sub capture(&) {
    my ($code) = @_;
    my ($fh, $file) = tempfile(UNLINK => 1);
    local $| = 1;
    open(my $saved, '>&', \*STDOUT) or die "dup stdout: $!";
    open(STDOUT, '>&', $fh) or die "redirect stdout: $!";
    my $err;
    eval { $code->(); 1 } or $err = $@;
    STDOUT->flush;
    open(STDOUT, '>&', $saved) or die "restore stdout: $!";
    die $err if defined $err;
    local $/;
    open(my $in, '<', $file) or die "read capture: $!";
    my $text = <$in>;
    return defined $text ? $text : '';
}

1;
