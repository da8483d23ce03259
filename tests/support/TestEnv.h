#pragma once

#include <QtTest>

// Gives the test process its own configuration and runtime folders, so that no test reads or
// writes the files of a copy of the program that a person runs.
void prepareTestEnvironment();

#define QUORVEL_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        prepareTestEnvironment();                                                                            \
        QCoreApplication app(argc, argv);                                                                    \
        TestObject tc;                                                                                       \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#define QUORVEL_GUI_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv) {                                                                        \
        prepareTestEnvironment();                                                                            \
        Application app(argc, argv);                                                                         \
        TestObject tc;                                                                                       \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
