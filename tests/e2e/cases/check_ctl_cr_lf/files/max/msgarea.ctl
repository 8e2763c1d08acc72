MsgDivisionBegin FidoNet Normal . FidoNet echomail

MsgArea OS2
  Tag FIDO.OS2
  Style Squish Echo Pub
  Path msg/os2
End MsgArea

MsgDivisionEnd
