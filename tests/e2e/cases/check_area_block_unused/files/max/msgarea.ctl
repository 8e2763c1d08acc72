% kept
