Include sub/local.ctl
