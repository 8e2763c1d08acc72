% the earlier file
