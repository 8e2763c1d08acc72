% the sysop's msgarea.ctl, which must stay as it is
