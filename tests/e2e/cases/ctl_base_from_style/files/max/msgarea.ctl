MsgArea NOBASE
Tag ECHO.NOBASE
Path /m/nobase
Style Echo Pub
End MsgArea

MsgArea BOTH
Tag ECHO.BOTH
Path /m/both
Style Squish *.MSG Echo
End MsgArea
