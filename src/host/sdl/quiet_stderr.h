// Keeps what libraries print while they open devices (the sound system's lines about
// missing cards) off stderr; only used while the program's thread is not running.
#pragma once

namespace host {

class QuietStderr {
public:
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace host
