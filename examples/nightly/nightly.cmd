@echo off
rem tolvane's nightly run, started (by the scheduler or the BBS's event) in
rem the directory of tolvane.cfg, with tolvane and tolvane-check on the PATH:
rem
rem   tolvane-check --changes decides. 0: nothing would change; nothing is
rem   done. 1: tolvane writes msgarea.ctl, then Maximus's compiler runs. 4:
rem   the run would let users in where no one of their kind could go before:
rem   the widenings are printed, msgarea.ctl is left as it is and the compiler
rem   does not run. 3: the run would fail (or the inputs cannot be read): the
rem   reason is printed, nothing is done. The script ends with 0 where it did
rem   its work, else with the status that stopped it.
rem
rem The compiler command is the variable TOLVANE_COMPILE where it is set (the
rem sysop's own setting), else Maximus's own: silt max.
setlocal
set report=%TEMP%\tolvane-nightly.txt
tolvane-check --changes > "%report%" 2>&1
if errorlevel 5 goto other
if errorlevel 4 goto widened
if errorlevel 3 goto failed3
if errorlevel 2 goto failed2
if errorlevel 1 goto run
set status=0
goto end

:run
tolvane
if errorlevel 1 goto step_failed
if "%TOLVANE_COMPILE%"=="" silt max
if not "%TOLVANE_COMPILE%"=="" %TOLVANE_COMPILE%
if errorlevel 1 goto step_failed
set status=0
goto end

:widened
type "%report%" | find ": widening: "
echo nightly: msgarea.ctl left as it is: the run would widen access (see above); check tolvane.cfg, or run tolvane by hand
set status=4
goto end

:other
set status=%ERRORLEVEL%
if "%status%"=="" set status=5
goto failed

:failed3
set status=3
goto failed

:failed2
set status=2

:failed
type "%report%"
echo nightly: nothing done (tolvane-check --changes ended with %status%)
goto end

:step_failed
set status=%ERRORLEVEL%
if "%status%"=="" set status=1

:end
del "%report%" > nul 2>&1
if "%OS%"=="Windows_NT" exit /b %status%
exit %status%
