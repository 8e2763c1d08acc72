% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Local Normal . 

MsgArea SYS_1
Tag     SYS.1
Desc    Sys.1
Path    C:\MAX\MSG\SYSOP1
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea SYS_2
Tag     SYS.2
Desc    Sys.2
Path    C:\MAX\MSG\SYSOP2
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea SYS_3
Tag     SYS.3
Desc    Sys.3
Path    C:\MAX\MSG\SYSOP3
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea SYS_4
Tag     SYS.4
Desc    Sys.4
Path    C:\MAX\MSG\SYSOP4
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea SYS_5
Tag     SYS.5
Desc    Sys.5
Path    C:\MAX\MSG\SYSOP5
ACS     Sysop
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OPEN_1
Tag     OPEN.1
Desc    Open.1
Path    C:\MAX\MSG\OPEN1
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OPEN_2
Tag     OPEN.2
Desc    Open.2
Path    C:\MAX\MSG\OPEN2
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OPEN_3
Tag     OPEN.3
Desc    Open.3
Path    C:\MAX\MSG\OPEN3
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OPEN_4
Tag     OPEN.4
Desc    Open.4
Path    C:\MAX\MSG\OPEN4
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea OPEN_5
Tag     OPEN.5
Desc    Open.5
Path    C:\MAX\MSG\OPEN5
ACS     Normal
Style   Squish Local  Pvt Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd
