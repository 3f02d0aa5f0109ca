import { agentTextsEn, agentTextsJa } from './texts/agentTexts';
import { chromeTextsEn, chromeTextsJa } from './texts/chromeTexts';
import { dialogTextsEn, dialogTextsJa } from './texts/dialogTexts';
import { errorTextsEn, errorTextsJa } from './texts/errorTexts';
import { exportDialogTextsEn, exportDialogTextsJa } from './texts/exportDialogTexts';
import { floatTextsEn, floatTextsJa } from './texts/floatTexts';
import { importDialogTextsEn, importDialogTextsJa } from './texts/importDialogTexts';
import { layerTextsEn, layerTextsJa } from './texts/layerTexts';
import { menuTextsEn, menuTextsJa } from './texts/menuTexts';
import { noticeTextsEn, noticeTextsJa } from './texts/noticeTexts';
import { paletteTextsEn, paletteTextsJa } from './texts/paletteTexts';
import { panelTextsEn, panelTextsJa } from './texts/panelTexts';
import { partTextsEn, partTextsJa } from './texts/partTexts';
import { settingsTextsEn, settingsTextsJa } from './texts/settingsTexts';
import { stageTextsEn, stageTextsJa } from './texts/stageTexts';
import type { ArityMismatch, TranslationOf } from './texts/textTable';
import { timelapseTextsEn, timelapseTextsJa } from './texts/timelapseTexts';
import { timelineTextsEn, timelineTextsJa } from './texts/timelineTexts';
import { toolTextsEn, toolTextsJa } from './texts/toolTexts';
import { warpTextsEn, warpTextsJa } from './texts/warpTexts';

const englishTexts = {
  ...menuTextsEn,
  ...chromeTextsEn,
  ...dialogTextsEn,
  ...importDialogTextsEn,
  ...exportDialogTextsEn,
  ...stageTextsEn,
  ...toolTextsEn,
  ...warpTextsEn,
  ...noticeTextsEn,
  ...errorTextsEn,
  ...floatTextsEn,
  ...timelineTextsEn,
  ...layerTextsEn,
  ...paletteTextsEn,
  ...panelTextsEn,
  ...settingsTextsEn,
  ...timelapseTextsEn,
  ...agentTextsEn,
  ...partTextsEn,
};

const japaneseTexts = {
  ...menuTextsJa,
  ...chromeTextsJa,
  ...dialogTextsJa,
  ...importDialogTextsJa,
  ...exportDialogTextsJa,
  ...stageTextsJa,
  ...toolTextsJa,
  ...warpTextsJa,
  ...noticeTextsJa,
  ...errorTextsJa,
  ...floatTextsJa,
  ...timelineTextsJa,
  ...layerTextsJa,
  ...paletteTextsJa,
  ...panelTextsJa,
  ...settingsTextsJa,
  ...timelapseTextsJa,
  ...agentTextsJa,
  ...partTextsJa,
};

/** One language's table: every key of the catalogue with its text or formatting function. */
export type UiTextTable = TranslationOf<typeof englishTexts>;

/** A key of the text catalogue ("menu.file.save"). */
export type UiTextKey = keyof UiTextTable;

/** The languages the interface is written in. */
export type UiLanguage = 'ja' | 'en';

// Compiles only while every function takes as many arguments in Japanese as in English; the
// translation type alone would accept a Japanese function that drops trailing arguments.
type AgreeingArity<Mismatch extends never> = Mismatch;
type _CatalogArity = AgreeingArity<ArityMismatch<typeof englishTexts, typeof japaneseTexts>>;

/** Every text the interface shows, in Japanese and in English, keyed by dotted text keys. */
export const uiTextCatalog: { readonly [Language in UiLanguage]: UiTextTable } = {
  ja: japaneseTexts,
  en: englishTexts,
};
