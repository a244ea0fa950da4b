#pragma once

#include <QWidget>

#include <functional>

// Runs handler each time w gets the focus (the OnEnter of a control); the filter lives as long as w.
void aoEntrar(QWidget* w, std::function<void()> handler);
