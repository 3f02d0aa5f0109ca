import { describe, expect, it } from 'vitest';
import { releaseNotesBlocks, splitMarkdownSections } from './releaseNotes';
import { downloadProgress } from './updateService';

const bilingual = ['intro line', '## 日本語', '- 速くなりました', '', '# English  ', '- Faster', '* Smaller', 'Thanks!', '- Later item'].join('\n');

describe('release notes', () => {
  it('splits at headings of one to six "#" and drops what comes before the first', () => {
    expect(splitMarkdownSections(bilingual)).toEqual(
      new Map([
        ['日本語', ['- 速くなりました', '']],
        ['English', ['- Faster', '* Smaller', 'Thanks!', '- Later item']],
      ]),
    );
    expect(splitMarkdownSections('####### seven\ntext')).toEqual(new Map());
  });

  it.each([
    ['English for an English interface', bilingual, 'en', [{ kind: 'list', items: ['Faster', 'Smaller'] }, { kind: 'para', text: 'Thanks!' }, { kind: 'list', items: ['Later item'] }]],
    ['Japanese for a Japanese interface', bilingual, 'ja', [{ kind: 'list', items: ['速くなりました'] }]],
    ['the English section for Japanese when there is no other', '# English\n- Only', 'ja', [{ kind: 'list', items: ['Only'] }]],
    ['every line without headings, a rule skipped', 'First\n---\n\n  - item  \nLast', 'en', [{ kind: 'para', text: 'First' }, { kind: 'list', items: ['item'] }, { kind: 'para', text: 'Last' }]],
  ] as const)('shows %s', (_, body, lang, blocks) => {
    expect(releaseNotesBlocks(body, lang)).toEqual(blocks);
  });
});

describe('download progress', () => {
  it('counts chunks against the announced length, and shows none without a length', () => {
    const known = downloadProgress();
    expect(known({ event: 'Started', contentLength: 200 })).toBe(0);
    expect(known({ event: 'Progress', chunkLength: 50 })).toBe(25);
    expect(known({ event: 'Progress', chunkLength: 101 })).toBe(76);
    const unknown = downloadProgress();
    expect(unknown({ event: 'Started' })).toBeNull();
    expect(unknown({ event: 'Progress', chunkLength: 500 })).toBeNull();
  });
});
