% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea OVR_OPTION
Tag     OVR.OPTION
Desc    Ovr.Option
Path    /m/o1
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgArea OVR_MENU
Tag     OVR.MENU
Desc    Ovr.Menu
Path    /m/o2
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgArea OVR_LETTER
Tag     OVR.LETTER
Desc    Ovr.Letter
Path    /m/o3
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgArea OVR_AFTER
Tag     OVR.AFTER
Desc    Ovr.After
Path    /m/o4
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgArea OVR_BEFORE
Tag     OVR.BEFORE
Desc    Ovr.Before
Path    /m/o5
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgArea OVR_NEW
Tag     OVR.NEW
Desc    Ovr.New
Path    /m/o6
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OVR_TWICE
Tag     OVR.TWICE
Desc    Ovr.Twice
Path    /m/o7
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
Override MESSAGE Msg_Enter Sysop
Override MESSAGE Msg_Enter Sysop
End MsgArea

MsgDivisionEnd
