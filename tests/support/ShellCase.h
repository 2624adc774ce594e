#pragma once

#include "FakeAcademy.h"

#include <QString>

#include <functional>
#include <memory>

// What a finished sign-in leaves in the shell's context, for cases that open screens as a
// signed-in learner without walking through the login screen.
void signInShellAs(const QString &user, const QString &hash);

// The end of a case with a shell: the shell first, then the stand-in views its screens drew
// on, their deferred deletes, then the site; waits until no request is left in flight, so
// the next case starts quiet.
void endShellCase(const std::function<void()> &dropViews, std::unique_ptr<FakeAcademy> &server);
