# The product's and the maker's names, said once: the About box shows them
# (res/Version.h) and both Windows programs carry them in their version
# resources (res/windows/ProgramResources.rc.in).
set(FERNWICK_PRODUCT_NAME "Fernwick Locator")
set(FERNWICK_COMPANY_NAME "Fernwick Devices")
set(FERNWICK_COPYRIGHT "Copyright (C) 2026 ${FERNWICK_COMPANY_NAME}")
set(FERNWICK_WEB_ADDRESS "www.fernwick.example")
