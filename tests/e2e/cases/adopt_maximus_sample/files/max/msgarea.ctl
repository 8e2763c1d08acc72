% Message areas in the manner of Maximus's sample file.

MsgDivisionBegin sysop Sysop Sysop-only areas

MsgArea Private
        Desc    Private mail for the sysop
        Style   Squish Local Pvt
        Path    Msg\Private
        ACS     Sysop
End MsgArea

MsgDivisionEnd

MsgArea Netmail
        Desc    FidoNet netmail
        Style   Squish Net Pvt
        Path    Msg\Net
        Renum   Max 500
        ACS     Normal
End MsgArea

MsgArea Local
        Desc    Local chat
        Style   *.MSG Local Pub
        Path    Msg\Local\
        ACS     Normal
End MsgArea
