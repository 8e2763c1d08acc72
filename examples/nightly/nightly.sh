#!/bin/sh
# tolvane's nightly run, started (by cron or a systemd timer, as the BBS
# user) in the directory of tolvane.cfg, with tolvane and tolvane-check on
# the PATH:
#
#   tolvane-check --changes decides. 0: nothing would change; nothing is
#   done. 1: tolvane writes msgarea.ctl, then Maximus's compiler runs. 4: the
#   run would let users in where no one of their kind could go before: the
#   widenings are printed, msgarea.ctl is left as it is and the compiler
#   does not run. 3: the run would fail (or the inputs cannot be read): the
#   reason is printed, nothing is done. The script ends with 0 where it
#   did its work, else with the status that stopped it.
#
# The compiler command is $TOLVANE_COMPILE where it is set (the sysop's
# own setting, run by sh), else Maximus's own: silt max.
report=$(tolvane-check --changes 2>&1)
status=$?
case $status in
  0)
    exit 0
    ;;
  1)
    tolvane || exit $?
    sh -c "${TOLVANE_COMPILE:-silt max}"
    exit $?
    ;;
  4)
    printf '%s\n' "$report" | grep ': widening: '
    echo "nightly: msgarea.ctl left as it is: the run would widen access (see above);" \
         "check tolvane.cfg, or run tolvane by hand" >&2
    exit 4
    ;;
  *)
    printf '%s\n' "$report" >&2
    echo "nightly: nothing done (tolvane-check --changes ended with $status)" >&2
    exit "$status"
    ;;
esac
