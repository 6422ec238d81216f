/*
 * Only names QWidget, so includers get no Qt header here.
 */
#pragma once
class QWidget;
