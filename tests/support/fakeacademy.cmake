# The scripted academy server of the tests, relative to tests/support/.
set(VORLANO_FAKEACADEMY_SOURCES FakeAcademy.h FakeAcademy.cpp)
