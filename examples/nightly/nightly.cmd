@echo off
rem tolvane's nightly run, started (by the scheduler or the BBS's event) in
rem the directory of tolvane.cfg, with tolvane-check on the PATH. What it
rem prints is the night's report: nothing at all where nothing changes and
rem nothing is compiled.
rem
rem   tolvane-check --changes decides and tells what the run changes.
rem     0: nothing would change.
rem     1: the run is made (tolvane-check --convert); its trace goes into
rem        tolvane.log beside msgarea.ctl.
rem     4: the run would let users in where no one of their kind could go
rem        before; 5: it would bring a warning of the plain check. Both
rem        leave msgarea.ctl as it is and print a token: put it in the
rem        variable TOLVANE_ACCEPT, or in the file tolvane.accept here, to
rem        let exactly those through once (the file is removed once used).
rem     3: the run would fail, or the inputs cannot be read: nothing done.
rem   Then, after 0 and 1, tolvane-check --compile runs Maximus's compiler
rem   (the variable TOLVANE_COMPILE, which this script never reads itself,
rem   so that quotes, blanks and .cmd programs stay as the sysop wrote
rem   them; else silt max) wherever msgarea.ctl is not the one last
rem   compiled: a compile that failed is done again on the next night.
rem
rem The script ends with 0 where it did its work, else with the status of
rem the step that stopped it. No temporary file; syntax OS/2's cmd reads too.
setlocal
tolvane-check --changes --accept --quiet
if errorlevel 6 goto failed
if errorlevel 4 goto held
if errorlevel 2 goto failed
if errorlevel 1 goto convert
goto compile

:convert
tolvane-check --convert
if errorlevel 1 goto step_failed
if exist tolvane.accept del tolvane.accept

:compile
tolvane-check --compile
if errorlevel 1 goto step_failed
set status=0
goto end

:held
set status=%ERRORLEVEL%
if "%status%"=="" set status=4
echo nightly: msgarea.ctl left as it is and not compiled (see above); check tolvane.cfg, or accept the token
goto end

:failed
set status=%ERRORLEVEL%
if "%status%"=="" set status=3
echo nightly: nothing done (tolvane-check --changes ended with %status%)
goto end

:step_failed
set status=%ERRORLEVEL%
if "%status%"=="" set status=1

:end
if "%OS%"=="Windows_NT" exit /b %status%
exit %status%
