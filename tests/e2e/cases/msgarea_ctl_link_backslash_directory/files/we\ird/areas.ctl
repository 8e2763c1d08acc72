% the sysop's real file, kept by hand
MsgArea OLD
End MsgArea
