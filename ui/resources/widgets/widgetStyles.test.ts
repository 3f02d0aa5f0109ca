import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { preprocessCSS, resolveConfig } from 'vite';
import { describe, expect, it } from 'vitest';

// The keys through which the shared widgets pick their classes. A key missing
// from a module would silently give the widget no class at all.
const classMapKeys: [string, string[]][] = [
  ['button.module.css', ['btn', 'sm', 'xs', 'secondary', 'ghost', 'lg', 'block', 'primary', 'ai', 'danger', 'dangerOutline', 'pixel']],
  ['dialog.module.css', ['scrim', 'scrimIn', 'dialog', 'dialogIn', 'head', 'icon', 'title', 'body', 'actions', 'stack']],
  ['panel.module.css', ['panel', 'dock', 'floating', 'pixel', 'sunken', 'head', 'title', 'count', 'actions', 'icon', 'body', 'bodyPadded', 'column', 'foot']],
  ['tooltip.module.css', ['wrap', 'tip', 'kbd', 'top', 'right', 'bottom', 'left', 'fixed']],
  ['contextMenu.module.css', ['menu', 'pixel', 'item', 'danger', 'lead', 'check', 'label', 'kbd', 'sep', 'menuLabel']],
];

describe('shared widget styles', () => {
  it.each(classMapKeys)('%s gives its widget exactly the keys it uses, each a scoped class', async (file, keys) => {
    const config = await resolveConfig({ configFile: false, root: import.meta.dirname, logLevel: 'silent' }, 'build');
    const path = join(import.meta.dirname, file);
    const { modules } = await preprocessCSS(readFileSync(path, 'utf8'), path, config);
    const classMap = new Map(Object.entries(modules ?? {}));
    expect([...classMap.keys()].sort()).toEqual([...keys].sort());
    for (const [key, scopedName] of classMap) expect(scopedName).not.toBe(key);
  });
});
