% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU

MsgDivisionBegin Mapped Normal . Mapped

MsgArea CHAT
Tag     CHAT
Desc    
Path    /var/max/msg/CHAT
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea MIXED
Tag     MIXED
Desc    
Path    /var/max/msg/Mixed
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea MAXIMUS
Tag     MAXIMUS
Desc    
Path    /c/MAXIMUS/MSG/X
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea FILES
Tag     FILES
Desc    
Path    /var/max/FILES
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea ROOTED
Tag     ROOTED
Desc    
Path    /srv/root/ROOTED/BASE
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea BBS
Tag     BBS
Desc    
Path    /
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea BBS_SUB
Tag     BBS.SUB
Desc    
Path    /SUB
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea NET
Tag     NET
Desc    
Path    M:\MSG\NET
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgArea ELSE
Tag     ELSE
Desc    
Path    F:\UNMAPPED
ACS     Normal
Style   Squish Echo Pub RealName HighBit 
Origin  2:240/100 2:240/100 
End MsgArea

MsgDivisionEnd
