# The client that drives the real app through its inspector, relative to tests/support/.
set(VORLANO_INSPECTOR_CLIENT_SOURCES InspectorClient.h InspectorClient.cpp)
