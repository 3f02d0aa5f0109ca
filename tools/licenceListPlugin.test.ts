import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { linkedModules, packageOfModule } from './licenceListPlugin';

describe('the licence list sources', () => {
  it.each([
    ['/w/node_modules/react/cjs/react.production.js', 'react'],
    ['/w/node_modules/@fontsource/geist-mono/files/a.woff2', '@fontsource/geist-mono'],
    ['/w/node_modules/ag-psd/node_modules/base64-js/index.js', 'base64-js'],
    ['/w/ui/main.tsx', null],
  ])('%s belongs to %s', (id, name) => {
    expect(packageOfModule(id)).toBe(name);
  });

  it("reads the pkg-config modules and libcurl from the host's build", () => {
    expect(linkedModules(readFileSync(new URL('../CMakeLists.txt', import.meta.url), 'utf8'))).toEqual([
      'webkit2gtk-4.1',
      'gtk+-3.0',
      'webkit2gtk-web-extension-4.1',
      'libbrotlienc',
      'libbrotlidec',
      'epoxy',
      'libcurl',
    ]);
  });
});
