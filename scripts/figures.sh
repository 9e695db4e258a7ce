# Sourced by the measurement scripts: the figures of a file of numbers, one a
# line, as they all report them.

quantile() {  # FILE Q: of the figures in FILE, nearest rank
  sort -g "$1" | awk -v q="$2" '{ v[NR] = $1 } END { i = int(q * NR + 0.999999); if (i < 1) i = 1; print v[i] }'
}

distribution() {  # FILE UNIT
  printf 'median %s %s (min %s, p10 %s, p90 %s, max %s; %d runs)' \
    "$(quantile "$1" 0.5)" "$2" "$(quantile "$1" 0)" "$(quantile "$1" 0.1)" \
    "$(quantile "$1" 0.9)" "$(quantile "$1" 1)" "$(wc -l <"$1")"
}
