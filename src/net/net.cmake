# Sources of the server request protocol, relative to src/.
set(VORLANO_NET_SOURCES
    net/ActionTexts.h
    net/ActionTexts.cpp
    net/AnswerReader.h
    net/AnswerReader.cpp
    net/HttpTransport.h
    net/HttpTransport.cpp
    net/ServerRequest.h
    net/ServerRequest.cpp
)
