import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const resources = import.meta.dirname;

function readSheet(relativePath: string): string {
  return readFileSync(join(resources, relativePath), 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');
}

/** The declarations of the one rule with exactly this selector, in their order. */
function ruleDeclarations(css: string, selector: string): Map<string, string> {
  const escaped = selector.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const bodies = [...css.matchAll(new RegExp(`(?:^|[}\\s])${escaped}\\s*\\{([^}]*)\\}`, 'g'))];
  expect(bodies, `one rule for ${selector}`).toHaveLength(1);
  const declarations = new Map<string, string>();
  for (const declaration of bodies[0][1].split(';')) {
    const colon = declaration.indexOf(':');
    if (colon > 0) declarations.set(declaration.slice(0, colon).trim(), declaration.slice(colon + 1).trim());
  }
  return declarations;
}

function definedProperties(css: string): Set<string> {
  return new Set([...css.matchAll(/(--[\w-]+)\s*:/g)].map((match) => match[1]));
}

/** Custom properties read without a fallback: each must be defined for the rule to work. */
function propertiesReadWithoutFallback(css: string): Set<string> {
  return new Set([...css.matchAll(/var\(\s*(--[\w-]+)\s*\)/g)].map((match) => match[1]));
}

const themes = readSheet('themes.css');
const lightTheme = ruleDeclarations(themes, ':root');
const explicitDarkTheme = ruleDeclarations(themes, ":root[data-theme='dark']");
const preferredDarkTheme = ruleDeclarations(themes, ":root:not([data-theme='light'])");

describe('themes', () => {
  it('define the same semantic colours in the light theme and the dark theme', () => {
    expect([...explicitDarkTheme.keys()].sort()).toEqual([...lightTheme.keys()].sort());
    expect(lightTheme.get('color-scheme')).toBe('light');
    expect(explicitDarkTheme.get('color-scheme')).toBe('dark');
  });

  it('give the dark preference exactly the values of the explicit dark theme', () => {
    expect(preferredDarkTheme).toEqual(explicitDarkTheme);
  });

  it('leave the theme-independent tokens to the design tokens', () => {
    const fixedTokens = definedProperties(readSheet('designTokens.css'));
    const overlap = [...lightTheme.keys()].filter((name) => fixedTokens.has(name));
    expect(overlap).toEqual([]);
  });
});

describe('design tokens', () => {
  it('define every property that the global sheet and the shared widgets read without a fallback', () => {
    const globalSheets = ['designTokens.css', 'themes.css', 'globalRules.css', 'checker.css'].map(readSheet);
    const widgetSheets = readdirSync(join(resources, 'widgets'))
      .filter((name) => name.endsWith('.css'))
      .map((name) => readSheet(join('widgets', name)));
    const defined = new Set(globalSheets.flatMap((css) => [...definedProperties(css)]));
    const undefinedReads = [...globalSheets, ...widgetSheets].flatMap((css) =>
      [...propertiesReadWithoutFallback(css)].filter((name) => !defined.has(name) && !definedProperties(css).has(name)),
    );
    expect(undefinedReads).toEqual([]);
  });
});
