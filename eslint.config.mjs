// ESLint's recommended rules for every script of the project (tools/lint runs it): the page's
// modules in web/ with the browser's globals; the scripts the tests put into the page (plain
// scripts, not modules) with the browser's; the node scripts of the tests, tools and bench with
// node's, and the browser's and the page's test hooks (`orvanto`, `orvantoTest`) as well for the
// code they hand to the page to run there.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build*/'] },
  js.configs.recommended,
  {
    rules: {
      // The program's texts hold runs of blanks; a pattern shows them as they stand.
      'no-regex-spaces': 'off',
    },
  },
  { files: ['web/**/*.js'], languageOptions: { globals: globals.browser } },
  { files: ['tests/**/*.js'], languageOptions: { sourceType: 'script', globals: globals.browser } },
  {
    files: ['**/*.mjs'],
    languageOptions: {
      globals: { ...globals.node, ...globals.browser, orvanto: 'readonly', orvantoTest: 'readonly' },
    },
  },
];
