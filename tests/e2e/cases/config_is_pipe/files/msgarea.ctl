% an earlier msgarea.ctl that must survive
MsgArea OLD
End MsgArea
