% written by tolvane

MsgDivisionBegin FidoNet Normal . FidoNet echomail

MsgAr