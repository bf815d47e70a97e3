// orvane-resource-script: writes orvane.exe's resource script to standard
// output. Run it after changing res/'s tables:
//   build/res/orvane-resource-script > res/windows/orvane_resources.rc
#include "res/windows/resource_script.h"

#include <cstdio>
#include <string>

int main()
{
    const std::string script = res::WindowsResourceScript();
    return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
