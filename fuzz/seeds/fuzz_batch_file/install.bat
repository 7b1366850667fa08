T@ECHO OFF
REM setup
ECHO Installing %1%%
CD \SUB
CD >> LOG.TXT
CD.. > WHERE.TXT
SKSETUP INSTALL,%1
F
