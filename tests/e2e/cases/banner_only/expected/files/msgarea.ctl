% TOLVANE Version 1.45.3 - Quillmoor
% Copyright (c) 2026 the tolvane developers
% CREATED THIS FILE FOR YOU
