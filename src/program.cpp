#include "program.h"

#include "u_operacje.h"
#include "u_parametry.h"

#include <QFont>

Program::Program(Platform& platform)
{
    // The big number asks for this face by its one-word name.
    QFont::insertSubstitution(QStringLiteral("TimesNewRoman"), QStringLiteral("Times New Roman"));

    m_operacje = std::make_unique<TFOperacje>(platform);
    FOperacje = m_operacje.get();
    m_parametry = std::make_unique<TFParametry>(FOperacje);
    FParametry = m_parametry.get();
}

Program::~Program()
{
    FParametry = nullptr;
    m_parametry.reset();
    FOperacje = nullptr;
    m_operacje.reset();
}
