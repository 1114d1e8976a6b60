#!/usr/bin/perl
# pin_widl_stamp.pl LIBRARY.tlb: widl stamps a type library with the time it
# ran, as the text "Created by WIDL version N at <ctime>" and as a number
# (a VT_UI4) right after it. With SOURCE_DATE_EPOCH set, both become that
# time, so that two builds of the same sources give the same library;
# without it the library stays as widl wrote it.
use strict;
use warnings;

my ($file) = @ARGV;
die "usage: pin_widl_stamp.pl LIBRARY.tlb\n" unless defined $file;
exit 0 unless defined $ENV{SOURCE_DATE_EPOCH};
my $time = $ENV{SOURCE_DATE_EPOCH};
die "SOURCE_DATE_EPOCH is not a number of seconds\n" unless $time =~ /^[0-9]+$/;

open(my $in, '<:raw', $file) or die "$file: $!\n";
my $bytes = do { local $/; <$in> };
close $in;
$bytes =~ s/(Created by WIDL version [0-9.]+ at ).{24}(\nW*\x13\x00).{4}/$1 . gmtime($time) . $2 . pack('V', $time)/se
  or die "$file: no WIDL stamp found\n";
open(my $out, '>:raw', $file) or die "$file: $!\n";
print $out $bytes;
close $out or die "$file: $!\n";
