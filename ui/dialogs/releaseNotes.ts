import type { UiLanguage } from '../resources/uiTextCatalog';

/** The heading of each language's part of the release notes. */
export const releaseNotesHeadings: Readonly<Record<UiLanguage, string>> = { ja: '日本語', en: 'English' };

export type ReleaseNotesBlock = { kind: 'list'; items: string[] } | { kind: 'para'; text: string };

const headingPattern = /^#{1,6}\s+(.+?)\s*$/;

/** The lines under each heading ("# English", "## 日本語"); lines before the first heading are dropped. */
export function splitMarkdownSections(text: string): Map<string, string[]> {
  const sections = new Map<string, string[]>();
  let current: string[] | null = null;
  for (const line of text.split('\n')) {
    const heading = headingPattern.exec(line);
    if (heading) {
      current = [];
      sections.set(heading[1], current);
    } else {
      current?.push(line);
    }
  }
  return sections;
}

/**
 * The notes in the interface's language, else in the other one, else the whole text, as lists
 * (runs of "-" or "*" items) and paragraphs; empty lines and rules are dropped.
 */
export function releaseNotesBlocks(body: string, lang: UiLanguage): ReleaseNotesBlock[] {
  const sections = splitMarkdownSections(body);
  const other: UiLanguage = lang === 'ja' ? 'en' : 'ja';
  const lines = sections.get(releaseNotesHeadings[lang]) ?? sections.get(releaseNotesHeadings[other]) ?? body.split('\n');
  const blocks: ReleaseNotesBlock[] = [];
  let list: string[] | null = null;
  for (const line of lines) {
    const item = /^\s*[-*]\s+(.*)$/.exec(line);
    if (item) {
      if (list === null) {
        list = [];
        blocks.push({ kind: 'list', items: list });
      }
      list.push(item[1].trim());
      continue;
    }
    list = null;
    const trimmed = line.trim();
    if (trimmed === '' || /^-{3,}$/.test(trimmed)) continue;
    blocks.push({ kind: 'para', text: trimmed });
  }
  return blocks;
}
