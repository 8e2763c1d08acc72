#!/bin/sh
# The converter against two baselines: one that moves the same bytes with
# the same durability (cat of both inputs and a file of the output's size
# into one file, then sync of it: it reads the output's size once more than
# a run), and a minimal durable replacement of the same bytes in one
# process (bare_replacement: read the inputs, write the output, fsync it,
# rename it into place, fsync the directory). Two inputs at FastEcho's full range (4096 areas):
#   one-group: every area in one group, named by 26 definitions of ten take
#              lines and areadesc 4 each (about 53 MB of output)
#   spread:    the areas over all 32 groups, one definition each
# The runs alternate in rounds; the median wall-time ratio of each input and
# the peak resident memory of the converter are printed, then the median
# times of tolvane-check --changes and --adopt on each input, both on the
# file the converter wrote and on that file with a comment line more
# (every entry compared): --changes against the converter (the goal on
# one-group: at most 3) and --adopt against --changes (the goal: at most
# 3); then both on an area of 10,000 and of 80,000 Override lines (the
# goal: at most 12 times); then --ctl, --changes and --adopt on divisions
# nested 12,500 and 100,000 deep, in msgarea.ctl and in a file both it and
# the run include, and on 6,250 and 50,000 divisions of one area each (the
# goal: linear, about 8 times for 8 times the file); and the
# the worst cases of the access search (access_cases.py: 4,096 areas on
# one base with rules in every form, key sets that together let everyone
# in, 11 exclusive key pairs, 300 key qualifiers, many names and levels;
# the goal: each within 2 s, decided); and the instructions per output
# byte that valgrind's callgrind counts for the converter on each shape: a
# figure that does not move with the machine's load (the goal: no more
# than before area blocks came, 2.90 on one-group and 7.15 on spread).
#
#   benchmarks/against_baseline.sh [build-dir] [rounds]
set -eu
build=$(cd "${1:-build}" && pwd)
rounds=${2:-6}
command -v hyperfine >/dev/null || { echo "needs hyperfine (Debian: hyperfine)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian: time)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "needs python3, to read hyperfine's JSON" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "needs valgrind (Debian: valgrind)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane_bench.XXXXXX")
[ -n "${TOLVANE_BENCH_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

describe_areas() {  # $1: number of groups used
  echo "akas"
  i=0; while [ $i -lt 32 ]; do echo "  aka 2:240/$i.$i"; i=$((i + 1)); done
  echo "groups"
  for tag in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6; do
    echo "  group $tag \"Group $tag\""
  done
  awk -v groups="$1" 'BEGIN {
    split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6", tag, " ")
    for (i = 0; i < 4096; i++)
      printf "area FIDO.AREA.NUMBER.%d group=%s base=%s kind=%s aka=%d path=D:\\MAX\\MSG\\AREA%d desc=\"Description of area %d\"\n",
        i, tag[i % groups + 1], (i % 2 ? "msg" : "squish"), (i % 3 == 0 ? "echo" : (i % 3 == 1 ? "net" : "local")), i % 32, i, i
  }'
}

prepare() {  # $1: name, $2: groups used, $3: definitions of each group
  dir="$work/$1"
  mkdir -p "$dir/fe" "$dir/max"
  describe_areas "$2" > "$dir/fastecho.txt"
  "$build/tests/support/make_fastecho" "$dir/fastecho.txt" "$dir/fe/fastecho.cfg"
  {
    echo "FEPATH fe"; echo "MAXPATH max"; echo "ORIGIN Benchmark BBS"
    for tag in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6; do
      [ "$2" -eq 1 ] && [ "$tag" != A ] && continue
      d=0; while [ $d -lt "$3" ]; do
        echo "fegroup ${tag}"; echo " acs Normal"; echo " areaacs %r"
        echo " areadesc 4 Fido:"; echo " echomail pub pvt"
        t=0; while [ $t -lt 10 ]; do echo " take % imported area, line $t"; t=$((t + 1)); done
        echo "end fegroup"; d=$((d + 1))
      done
      [ "$2" -eq 1 ] && break
    done
  } > "$dir/tolvane.cfg"
  (cd "$dir" && "$build/tolvane" > /dev/null)
  size=$(wc -c < "$dir/max/msgarea.ctl")
  head -c "$size" /dev/zero > "$dir/filler"
  echo "$1: $(wc -c < "$dir/fe/fastecho.cfg") bytes of fastecho.cfg, $size bytes of msgarea.ctl"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

measure() {  # $1: name
  dir="$work/$1"
  : > "$dir/converter.times"; : > "$dir/baseline.times"; : > "$dir/replacement.times"
  size=$(wc -c < "$dir/max/msgarea.ctl")
  r=0; while [ $r -lt "$rounds" ]; do
    (cd "$dir" && hyperfine --style none --warmup 2 --runs 10 --export-json "$dir/round.json" \
      "'$build/tolvane'" \
      "cat tolvane.cfg fe/fastecho.cfg filler > copy && sync copy" \
      "'$build/bare_replacement' $size max tolvane.cfg fe/fastecho.cfg" \
      > /dev/null 2>&1)
    python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"]
for name, result in (("converter", r[0]), ("baseline", r[1]), ("replacement", r[2])):
    with open(sys.argv[2] + "/" + name + ".times", "a") as out:
        out.writelines("%f\n" % t for t in result["times"])' "$dir/round.json" "$dir"
    r=$((r + 1))
  done
  converter=$(median < "$dir/converter.times")
  baseline=$(median < "$dir/baseline.times")
  replacement=$(median < "$dir/replacement.times")
  rss=$(cd "$dir" && /usr/bin/time -f %M "$build/tolvane" 2>&1 > /dev/null | tail -1)
  awk -v n="$1" -v c="$converter" -v b="$baseline" -v p="$replacement" -v m="$rss" 'BEGIN {
    printf "%-9s converter %.1f ms, baseline %.1f ms, ratio %.2f, minimal replacement %.1f ms, ratio %.2f, peak resident memory %.2f MiB\n",
      n, c * 1000, b * 1000, c / b, p * 1000, c / p, m / 1024 }'
}

# tolvane-check --changes and --adopt on the same two files: the one the
# converter wrote (--changes answers at once) and that file with a comment
# line more, so that every entry is compared.
median_of() {  # $1: hyperfine's JSON
  python3 -c 'import json, statistics, sys
print(statistics.median(json.load(open(sys.argv[1]))["results"][0]["times"]))' "$1"
}

time_check() {  # $1: dir, $2: label, $3...: arguments of tolvane-check
  dir=$1 label=$2; shift 2
  (cd "$dir" && hyperfine --style none --warmup 1 --runs "$rounds" -i \
    --export-json "$dir/$label.json" "'$build/tolvane-check' $*" > /dev/null 2>&1)
  median_of "$dir/$label.json"
}

measure_check() {  # $1: name
  dir="$work/$1"
  converter=$(median < "$dir/converter.times")
  (cd "$dir" && "$build/tolvane" > /dev/null)
  for file in own commented; do
    if [ "$file" = commented ]; then printf '%% every entry compared\n' >> "$dir/max/msgarea.ctl"; fi
    changes=$(time_check "$dir" "changes-$file" --changes)
    adopt=$(time_check "$dir" "adopt-$file" --adopt max/msgarea.ctl fe/fastecho.cfg)
    awk -v n="$1" -v f="$file" -v c="$changes" -v a="$adopt" -v t="$converter" 'BEGIN {
      printf "%-9s %-9s tolvane-check --changes %.1f ms (%.2f times the converter), --adopt %.1f ms (%.2f times --changes)\n",
        n, f, c * 1000, c / t, a * 1000, a / c }'
  done
  (cd "$dir" && "$build/tolvane" > /dev/null)
}

# One area of the spread case's file given 10,000 and then 80,000 Override
# lines: what the compared statements cost grows with their number alone.
measure_overrides() {
  dir="$work/overrides"
  rm -rf "$dir" && cp -r "$work/spread" "$dir"
  for lines in 10000 80000; do
    (cd "$dir" && "$build/tolvane" > /dev/null)
    awk -v n="$lines" '{ print } /^MsgArea / && !done {
      for (i = 0; i < n; i++) printf "Override message msg_enter %d\n", i % 100; done = 1 }' \
      "$dir/max/msgarea.ctl" > "$dir/with-overrides" && mv "$dir/with-overrides" "$dir/max/msgarea.ctl"
    eval "changes_$lines=$(time_check "$dir" "changes-$lines" --changes)"
    eval "adopt_$lines=$(time_check "$dir" "adopt-$lines" --adopt max/msgarea.ctl fe/fastecho.cfg)"
  done
  awk -v c1="$changes_10000" -v c8="$changes_80000" -v a1="$adopt_10000" -v a8="$adopt_80000" 'BEGIN {
    printf "overrides --changes %.1f ms for 10,000 lines, %.1f ms for 80,000 (%.2f times); --adopt %.1f ms, %.1f ms (%.2f times)\n",
      c1 * 1000, c8 * 1000, c8 / c1, a1 * 1000, a8 * 1000, a8 / a1 }'
}

# Divisions nested deep, and many divisions of one area each whose tags
# FastEcho has (32 areas, one per group): what reading them costs grows
# with the file alone.
measure_divisions() {
  dir="$work/divisions"
  mkdir -p "$dir/fe" "$dir/max"
  {
    echo "akas"; echo "  aka 2:240/100"
    awk 'BEGIN { split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6", tag, " ")
      for (g = 1; g <= 32; g++)
        printf "area ONE.%s group=%s base=squish kind=echo path=/m/one%d desc=\"Area %d\"\n", tag[g], tag[g], g, g }'
  } > "$dir/fastecho.txt"
  "$build/tests/support/make_fastecho" "$dir/fastecho.txt" "$dir/fe/fastecho.cfg"
  for shape in nested many included; do
    printf 'FEPATH fe\nMAXPATH max\nfegroup A\n acs Normal\nend fegroup\n' > "$dir/tolvane.cfg"
    for n in 1 8; do
      if [ "$shape" != many ]; then
        awk -v n=$((n * 12500)) 'BEGIN {
          for (i = 0; i < n; i++) printf "MsgDivisionBegin d%d Normal . Division %d\n", i, i
          print "MsgArea A"; print "Tag ONE.A"; print "Path /m/one1"; print "End MsgArea"
          for (i = 0; i < n; i++) print "MsgDivisionEnd" }' > "$dir/max/msgarea.ctl"
      fi
      if [ "$shape" = included ]; then
        # The nesting in a file both the old msgarea.ctl and the run's include.
        mv "$dir/max/msgarea.ctl" "$dir/max/nested.ctl"
        printf 'FEPATH fe\nMAXPATH max\nINCLUDE nested.ctl\nfegroup A\n acs Normal\nend fegroup\n' \
          > "$dir/tolvane.cfg"
        (cd "$dir" && "$build/tolvane" > /dev/null)
        printf '%% every entry compared\n' >> "$dir/max/msgarea.ctl"
      elif [ "$shape" = many ]; then
        awk -v n=$((n * 6250)) 'BEGIN { split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 1 2 3 4 5 6", tag, " ")
          for (i = 0; i < n; i++) {
            printf "MsgDivisionBegin d%d Normal . Division %d\nMsgArea A%d\n", i, i, i
            printf "Tag ONE.%s\nPath /m/one%d\nStyle Squish Echo\nEnd MsgArea\nMsgDivisionEnd\n", tag[i % 32 + 1], i % 32 + 1 } }' \
          > "$dir/max/msgarea.ctl"
      fi
      eval "ctl_$n=$(time_check "$dir" "ctl-$shape-$n" --ctl max/msgarea.ctl)"
      eval "changes_$n=$(time_check "$dir" "changes-$shape-$n" --changes)"
      eval "adopt_$n=$(time_check "$dir" "adopt-$shape-$n" --adopt max/msgarea.ctl fe/fastecho.cfg)"
    done
    awk -v s="$shape" -v c1="$ctl_1" -v c8="$ctl_8" -v p1="$changes_1" -v p8="$changes_8" \
        -v a1="$adopt_1" -v a8="$adopt_8" 'BEGIN {
      printf "%-9s --ctl %.2f times, --changes %.2f times, --adopt %.2f times for 8 times the divisions (%.1f, %.1f, %.1f ms at the larger)\n",
        s, c8 / c1, p8 / p1, a8 / a1, c8 * 1000, p8 * 1000, a8 * 1000 }'
  done
}

# tolvane-check --changes on each worst case of the access search.
measure_access() {
  for shape in every-form key-cubes key-pairs key-levels names levels; do
    dir="$work/access-$shape"
    python3 "$(dirname "$0")/access_cases.py" "$shape" "$dir"
    "$build/tests/support/make_fastecho" "$dir/fastecho.txt" "$dir/fe/fastecho.cfg"
    status=0
    (cd "$dir" && "$build/tolvane-check" --changes > changes.txt) || status=$?
    seconds=$(time_check "$dir" "access-$shape" --changes)
    awk -v s="$shape" -v t="$seconds" -v e="$status" 'BEGIN {
      printf "access    %-10s tolvane-check --changes %.1f ms, exit %d\n", s, t * 1000, e }'
  done
}

instructions_per_byte() {  # $1: name
  dir="$work/$1"
  instructions=$(cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build/tolvane" 2>&1 > /dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  size=$(wc -c < "$dir/max/msgarea.ctl")
  awk -v n="$1" -v i="$instructions" -v b="$size" 'BEGIN {
    printf "%-9s converter %d instructions, %.2f per output byte\n", n, i, i / b }'
}

prepare one-group 1 26
prepare spread 32 1
measure one-group
measure spread
measure_check one-group
measure_check spread
measure_overrides
measure_divisions
measure_access
instructions_per_byte one-group
instructions_per_byte spread
