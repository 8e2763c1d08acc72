% the sysop's msgarea.ctl
