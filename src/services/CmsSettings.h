#pragma once
#include <string>

// Where the CMS is and how to reach it. Nothing of it is built in: each value comes from the
// environment or, when the variable is unset, from the file <data>/cms.json
// ({"host": ..., "apiUrl": ..., "accessId": ...}):
//   CASINO_CMS_HOST       host (and port) of the literals service, reached by plain HTTP
//   CASINO_CMS_API_URL    base address of the batch service
//   CASINO_CMS_ACCESS_ID  the access id sent with batch requests; a secret: never log it
struct CmsSettings {
    std::string host;
    std::string apiUrl;
    std::string accessId;

    // Reads the settings now; a missing or unreadable file leaves its values empty.
    static CmsSettings Load();
};
