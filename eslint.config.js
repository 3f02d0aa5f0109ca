import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist', 'build', 'build-asan', 'node_modules', 'test-results', 'playwright-report', '.cache'] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ['**/*.{ts,tsx,js}'],
    languageOptions: {
      ecmaVersion: 2023,
      globals: { ...globals.browser, ...globals.node },
    },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // The document core is shared by the editor, the agent tools and batch mode:
    // it stays free of React, the DOM and the host.
    files: ['ui/core/**/*.ts'],
    rules: {
      'no-restricted-imports': [
        'error',
        { patterns: ['react', 'react-dom', 'react/*', '**/shell/*', '**/app/*', '**/editor/*', '**/stage/*'] },
      ],
    },
  },
  {
    // The root and its controllers sit on top: every other folder of the interface imports downward.
    files: ['ui/**/*.{ts,tsx}'],
    ignores: ['ui/app/**', 'ui/core/**', 'ui/main.tsx'],
    rules: {
      'no-restricted-imports': ['error', { patterns: [{ group: ['**/app/*'], message: 'ui/app is the root; move what is shared below it (ui/chrome).' }] }],
    },
  },
  {
    // Only ui/shell talks to the web view's message handlers.
    files: ['ui/**/*.{ts,tsx}'],
    ignores: ['ui/shell/**'],
    rules: {
      'no-restricted-properties': ['error', { object: 'window', property: 'webkit', message: 'Reach the host through ui/shell.' }],
    },
  },
);
