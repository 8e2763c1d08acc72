% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Echo Normal . Echo areas

MsgArea ECHO_FIRST
Tag     ECHO.FIRST
Desc    
Path    msg/first
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 First line
End MsgArea

MsgArea ECHO_EMPTY
Tag     ECHO.EMPTY
Desc    
Path    msg/empty
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Global Board
End MsgArea

MsgArea ECHO_THIRD
Tag     ECHO.THIRD
Desc    
Path    msg/third
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Third; with a semicolon
End MsgArea

MsgArea ECHO_LONG
Tag     ECHO.LONG
Desc    
Path    msg/long
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
End MsgArea

MsgArea ECHO_BITS
Tag     ECHO.BITS
Desc    
Path    msg/bits
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
End MsgArea

MsgArea ECHO_TWENTY
Tag     ECHO.TWENTY
Desc    
Path    msg/twenty
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Global Board
End MsgArea

MsgArea ECHO_LAST
Tag     ECHO.LAST
Desc    
Path    msg/last
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Global Board
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Own Normal . 

MsgArea OWN_ONE
Tag     OWN.ONE
Desc    
Path    msg/own
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Own origin
End MsgArea

MsgDivisionEnd

MsgDivisionBegin Again Normal . 

MsgArea ECHO_FIRST
Tag     ECHO.FIRST
Desc    
Path    msg/first
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 First line
End MsgArea

MsgArea ECHO_EMPTY
Tag     ECHO.EMPTY
Desc    
Path    msg/empty
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Group origin
End MsgArea

MsgArea ECHO_THIRD
Tag     ECHO.THIRD
Desc    
Path    msg/third
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Third; with a semicolon
End MsgArea

MsgArea ECHO_LONG
Tag     ECHO.LONG
Desc    
Path    msg/long
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
End MsgArea

MsgArea ECHO_BITS
Tag     ECHO.BITS
Desc    
Path    msg/bits
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
End MsgArea

MsgArea ECHO_TWENTY
Tag     ECHO.TWENTY
Desc    
Path    msg/twenty
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Group origin
End MsgArea

MsgArea ECHO_LAST
Tag     ECHO.LAST
Desc    
Path    msg/last
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 Group origin
End MsgArea

MsgDivisionEnd
