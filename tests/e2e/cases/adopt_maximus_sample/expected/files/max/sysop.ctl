MsgDivisionBegin sysop Sysop Sysop-only areas

MsgArea Private
        Desc    Private mail for the sysop
        Style   Squish Local Pvt
        Path    Msg\Private
        ACS     Sysop
End MsgArea

MsgDivisionEnd
