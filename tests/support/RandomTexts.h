#pragma once

#include <string>
#include <vector>

// count texts of up to maxLength - 1 characters drawn from alphabet, the same for the same seed.
inline std::vector<std::string> RandomTexts(const std::string& alphabet, unsigned seed, int count,
                                            unsigned maxLength) {
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFFu;
    };
    std::vector<std::string> texts;
    for (int round = 0; round < count; ++round) {
        std::string text;
        unsigned length = next() % maxLength;
        for (unsigned i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
        texts.push_back(text);
    }
    return texts;
}
