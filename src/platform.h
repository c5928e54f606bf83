#pragma once

#include <cstdint>
#include <random>

// The few services of the operating system that the windows use. Tests hand
// the windows a replacement that counts beeps and fixes the tick count.
class Platform
{
public:
    virtual ~Platform() = default;

    virtual void beep() = 0;
    virtual std::uint32_t tickCount() = 0;

    // The program's one random generator: seeded twice at start-up, then only drawn from.
    void randomize(std::uint32_t seed) { m_generator.seed(seed); }
    virtual int random(int range)
    {
        return std::uniform_int_distribution<int>(0, range - 1)(m_generator);
    }

private:
    std::mt19937 m_generator;
};

class SystemPlatform final : public Platform
{
public:
    void beep() override;
    std::uint32_t tickCount() override;
};
