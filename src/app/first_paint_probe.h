#pragma once

// Start-up timing: a program that quits as soon as its window has painted once, so that a
// benchmark can time a start from launch to the first frame.

class QWidget;

// Quits the application's event loop once the window has painted its first frame, after
// printing that moment as nanoseconds of std::chrono::steady_clock (CLOCK_MONOTONIC, the same
// in every process) on a line of its own.
void QuitAfterFirstPaint(QWidget *window);
// The same only when the environment asks for it (KELDO_EXIT_AFTER_FIRST_PAINT is set).
void QuitAfterFirstPaintIfAsked(QWidget *window);
