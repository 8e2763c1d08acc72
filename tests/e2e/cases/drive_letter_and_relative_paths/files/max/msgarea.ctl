% an earlier msgarea.ctl
