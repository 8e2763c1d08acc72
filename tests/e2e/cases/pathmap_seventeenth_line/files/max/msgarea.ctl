old file
