% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local_Areas Normal . Local discussion

MsgArea LOCAL_CHAT
Tag     LOCAL.CHAT
Description Chat and gossip
Path    C:\MAX\MSG\CHAT
ACS     Normal
style Squish Pub Private HiBit Loc RealName
Origin  2:240/100 2:240/100 Quillmoor Point BBS, Bremen
End MsgArea

MsgArea LOCAL_SALE
Tag     LOCAL.SALE
Desc    For sale, wanted
Path    C:\MAX\MSG\SALE
ACS     Normal
Style   *.MSG Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 Quillmoor Point BBS, Bremen
End MsgArea

MsgDivisionEnd

MsgDivisionBegin FidoNet Normal . FidoNet echomail

MsgArea OS2
Tag     FIDO.OLD
Desc    Fido: OS/2 users
Tag     FIDO.OS2
path    C:\MAX\MSG\OS2   
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin	2:240/100.0   2:240/100@fidonet	Quillmoor Point BBS - FidoNet gateway
Renum Days 0
App something for another program
% imported from FastEcho by tolvane
End MsgArea

MsgArea LINUX
Tag     FIDO.LINUX
Desc    Fido: Linux talk
Path    C:\MAX\MSG\LINUX
ACS     20
Style   *.MSG Echo Pub RealName HighBit 
Origin  2:240/100.5 2:240/100.5 Quillmoor Point BBS - FidoNet gateway
% imported from FastEcho by tolvane
End MsgArea

MsgArea FILES
Tag     FIDO.FILES
Desc    Fido: File announcements
Path    C:\MAX\MSG\FILES
ACS     10
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Quillmoor Point BBS - FidoNet gateway
% imported from FastEcho by tolvane
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Sysop Sysop . Sysop and netmail

MsgArea 001
Tag     NETMAIL
Desc    FidoNet netmail
Path    C:\MAX\MSG\NET
ACS     Sysop
Style   *.MSG Net Pvt RealName HighBit ReadOnly 
Origin  2:240/100 2:240/100 Quillmoor Point BBS, Bremen
End MsgArea

MsgArea 003
Tag     ZONE21.NETMAIL
Desc    Zone 21 netmail
Path    C:\MAX\MSG\NET21
ACS     Sysop
Style   Squish Net Pvt RealName Attach HighBit ReadOnly 
Origin  21:1/101 21:1/101 Quillmoor Point BBS, Bremen
End MsgArea

MsgArea 004
Tag     SYSOP.ONLY
Desc    Sysop's own
Path    C:\MAX\MSG\SYSOP
ACS     Sysop
Style   Squish Local  Pvt Alias HighBit ReadOnly 
Origin  2:240/100 2:240/100 Quillmoor Point BBS, Bremen
End MsgArea

MsgDivisionEnd
