% kept by hand
