#!/bin/sh
# tolvane's nightly run, started (by cron or a systemd timer, as the BBS
# user) in the directory of tolvane.cfg, with tolvane-check on the PATH.
# What it prints is the night's mail: nothing at all where nothing changes
# and nothing is compiled.
#
#   tolvane-check --changes decides and tells what the run changes.
#     0: nothing would change.
#     1: the run is made (tolvane-check --convert); its trace goes into
#        tolvane.log beside msgarea.ctl.
#     4: the run would let users in where no one of their kind could go
#        before; 5: it would bring a warning of the plain check. Both leave
#        msgarea.ctl as it is and print a token: put it in TOLVANE_ACCEPT,
#        or in the file tolvane.accept here, to let exactly those through
#        once (the file is removed once used).
#     3: the run would fail, or the inputs cannot be read: nothing is done.
#   Then, after 0 and 1, tolvane-check --compile runs Maximus's compiler
#   ($TOLVANE_COMPILE, run by sh, else silt max) wherever msgarea.ctl is
#   not the one last compiled: a compile that failed is done again on the
#   next night.
#
# The script ends with 0 where it did its work, else with the status of
# the step that stopped it.
tolvane-check --changes --accept --quiet
status=$?
case $status in
  0) ;;
  1)
    tolvane-check --convert || exit $?
    rm -f tolvane.accept
    ;;
  4|5)
    echo "nightly: msgarea.ctl left as it is and not compiled (see above); check tolvane.cfg," \
         "or accept the token" >&2
    exit $status
    ;;
  *)
    echo "nightly: nothing done (tolvane-check --changes ended with $status)" >&2
    exit $status
    ;;
esac
exec tolvane-check --compile
