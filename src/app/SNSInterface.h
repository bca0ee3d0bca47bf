#pragma once
// Sharing to a social network: none in this build.

class SNSInterface {
public:
    static void shareToWeChat() {}
};
