# The long options of a CLI11 help text on stdin, one a line: the first word
# of each option line ("  -h,--help", "  --ip A.B.C.D ...").
help_options() {
  sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n' | grep -- '^--' | sort -u
}
