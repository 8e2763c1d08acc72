% an earlier msgarea.ctl that must survive
